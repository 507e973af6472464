#pragma once
// Blocks of an input processed on a small pool of threads and written in
// order. The workers take the next block in turn (one at a time, in input
// order: taking may read the input), process it in a slot of a ring, and
// wait when they are a whole ring ahead of the writing, so memory stays
// bounded however fast they are; the calling thread writes the slots in
// order. A block that finishes early waits for its turn; an exception in a
// worker comes out of Run when its block is due, after every block before
// it was written.
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

template <class Work>
class COrderedBlocks {
public:
    // take(work) puts the next block into `work`; false when there is none.
    using Take = std::function<bool(Work& work)>;
    using Process = std::function<void(Work& work)>;
    using Write = std::function<void(Work& work)>;

    COrderedBlocks(unsigned threads, Take take) : m_threadCount(threads), m_take(std::move(take)) {
        for (unsigned i = 0; i < 2 * threads; ++i) m_slots.push_back(std::make_unique<Slot>());
    }
    ~COrderedBlocks() { Stop(); }
    COrderedBlocks(const COrderedBlocks&) = delete;
    COrderedBlocks& operator=(const COrderedBlocks&) = delete;

    // With one thread or none, everything happens on the calling thread.
    void Run(const Process& process, const Write& write) {
        if (m_threadCount <= 1) {
            Work work;
            while (m_take(work)) {
                process(work);
                write(work);
            }
            return;
        }
        // The workers use `process`, which lives only as long as this call:
        // they end before it returns, also when it throws.
        struct CStopOnExit {
            COrderedBlocks& blocks;
            ~CStopOnExit() { blocks.Stop(); }
        } stopOnExit{*this};
        for (unsigned i = 0; i < m_threadCount; ++i) m_threads.emplace_back([this, &process] { Work_(process); });
        for (std::size_t index = 0;; ++index) {
            Slot& slot = *m_slots[index % m_slots.size()];
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return Ready(slot, index) || (m_done && index == m_nextIndex); });
            if (!Ready(slot, index)) return;
            lock.unlock();
            if (slot.error) std::rethrow_exception(slot.error);
            write(slot.work);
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
        bool ready = false;
        std::exception_ptr error;
    };

    static bool Ready(const Slot& slot, std::size_t index) { return slot.ready && slot.index == index; }

    void Stop() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        for (std::thread& t : m_threads) t.join();
        m_threads.clear();
    }

    void Finish(Slot& slot, std::size_t index, std::exception_ptr error) {
        std::lock_guard lock(m_mutex);
        slot.index = index;
        slot.error = error;
        slot.ready = true;
        m_changed.notify_all();
    }

    void Work_(const Process& process) {
        for (;;) {
            // One worker at a time takes a block; the writer never waits for
            // this lock, so a slow read holds up no output.
            std::unique_lock taking(m_takeMutex);
            std::size_t index = 0;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [&] { return m_stop || m_done || m_nextIndex < m_written + m_slots.size(); });
                if (m_stop || m_done) return;
                index = m_nextIndex;
            }
            Slot& slot = *m_slots[index % m_slots.size()];
            bool taken = false;
            std::exception_ptr error;
            try {
                taken = m_take(slot.work);
            } catch (...) {
                error = std::current_exception();
            }
            {
                std::lock_guard lock(m_mutex);
                if (taken || error) m_nextIndex = index + 1;
                if (!taken) m_done = true;
                m_changed.notify_all();
            }
            taking.unlock();
            if (!taken) {
                if (error) Finish(slot, index, error);
                return;
            }
            try {
                process(slot.work);
            } catch (...) {
                error = std::current_exception();
            }
            Finish(slot, index, error);
        }
    }

    const unsigned m_threadCount;
    const Take m_take;
    std::vector<std::unique_ptr<Slot>> m_slots;
    std::vector<std::thread> m_threads;
    std::mutex m_takeMutex;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_nextIndex = 0, m_written = 0;
    bool m_done = false, m_stop = false;
};
