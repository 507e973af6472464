#pragma once
// Blocks of a text processed on a small pool of threads and written in
// order. The calling thread writes; the workers take the next block in turn
// (cutting it where `cut` says), process it into a slot of a ring, and wait
// when they are a whole ring ahead of the writing, so memory stays bounded
// however fast they are. A block processed in any order is written in its
// place; an exception in a worker comes out of Run when its block is due.
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

template <class Work> class COrderedBlocks {
public:
    // cut(begin) gives the end of the block that starts at begin (> begin).
    using Cut = std::function<std::size_t(std::size_t begin)>;
    using Process = std::function<void(std::size_t begin, std::size_t end, Work& work)>;
    using Write = std::function<void(Work& work, std::size_t end)>;

    COrderedBlocks(std::size_t total, unsigned threads, Cut cut)
        : m_total(total), m_threadCount(threads), m_cut(std::move(cut)) {
        for (unsigned i = 0; i < 2 * threads; ++i)
            m_slots.push_back(std::make_unique<Slot>());
    }

    ~COrderedBlocks() { Stop(); }

    COrderedBlocks(const COrderedBlocks&) = delete;
    COrderedBlocks& operator=(const COrderedBlocks&) = delete;

    // With one thread or none, everything happens on the calling thread.
    void Run(const Process& process, const Write& write) {
        if (m_threadCount <= 1) {
            Work work;
            for (std::size_t begin = 0; begin < m_total;) {
                const std::size_t end = m_cut(begin);
                process(begin, end, work);
                write(work, end);
                begin = end;
            }
            return;
        }
        // The workers use `process`, which lives only as long as this call:
        // they end before it returns, also when it throws.
        struct CStopOnExit {
            COrderedBlocks& blocks;
            ~CStopOnExit() { blocks.Stop(); }
        } stopOnExit{*this};
        for (unsigned i = 0; i < m_threadCount; ++i)
            m_threads.emplace_back([this, &process] { Work_(process); });
        for (std::size_t index = 0;; ++index) {
            Slot& slot = *m_slots[index % m_slots.size()];
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock,
                           [&] { return Ready(slot, index) || (m_nextBegin >= m_total && index == m_nextIndex); });
            if (!Ready(slot, index))
                return;
            lock.unlock();
            if (slot.error)
                std::rethrow_exception(slot.error);
            write(slot.work, slot.end);
            lock.lock();
            slot.ready = false;
            m_written = index + 1;
            m_changed.notify_all();
        }
    }

private:
    struct Slot {
        Work work;
        std::size_t index = 0;
        std::size_t end = 0;
        bool ready = false;
        std::exception_ptr error;
    };

    void Stop() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        for (std::thread& t : m_threads)
            t.join();
        m_threads.clear();
    }

    static bool Ready(const Slot& slot, std::size_t index) { return slot.ready && slot.index == index; }

    void Work_(const Process& process) {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(
                lock, [&] { return m_stop || m_nextBegin >= m_total || m_nextIndex < m_written + m_slots.size(); });
            if (m_stop || m_nextBegin >= m_total)
                return;
            const std::size_t index = m_nextIndex++;
            const std::size_t begin = m_nextBegin;
            std::exception_ptr error;
            std::size_t end = m_total;
            try {
                end = m_cut(begin);
            } catch (...) {
                error = std::current_exception();
            }
            m_nextBegin = end;
            Slot& slot = *m_slots[index % m_slots.size()];
            lock.unlock();
            if (!error) {
                try {
                    process(begin, end, slot.work);
                } catch (...) {
                    error = std::current_exception();
                }
            }
            lock.lock();
            slot.index = index;
            slot.end = end;
            slot.error = error;
            slot.ready = true;
            m_changed.notify_all();
        }
    }

    const std::size_t m_total;
    const unsigned m_threadCount;
    const Cut m_cut;
    std::vector<std::unique_ptr<Slot>> m_slots;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_nextIndex = 0, m_nextBegin = 0, m_written = 0;
    bool m_stop = false;
};
