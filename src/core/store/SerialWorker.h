#pragma once
// One background thread that runs posted jobs one after another, in the
// order they were posted: the list store's writes go through it, so two
// writes of one file never overlap, and an exit can wait for the last one.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class CSerialWorker {
public:
    CSerialWorker() = default;
    // Runs what is still queued, then ends the thread.
    ~CSerialWorker();
    CSerialWorker(const CSerialWorker&) = delete;
    CSerialWorker& operator=(const CSerialWorker&) = delete;

    // Queues `job`; the thread starts with the first job.
    void Post(std::function<void()> job);
    // Returns once every job posted so far has finished.
    void WaitIdle();
    bool IsIdle() const;

private:
    void Run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_jobs;
    bool m_running = false; // a job is being run
    bool m_stop = false;
    std::thread m_thread;
};
