#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A named pipe that nobody writes to. Should a reader still wait in its open, the guard ends that wait
// after a few seconds by opening the pipe for writing, and notes that it had to: a test then fails
// rather than hangs.
class PipeGuard {
public:
    explicit PipeGuard(const QString& path) : path_(QFile::encodeName(path)) {
        made_ = ::mkfifo(path_.constData(), 0600) == 0;
        thread_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            if (woken_.wait_for(lock, std::chrono::seconds(5), [this] { return done_; }))
                return;
            while (!done_) {
                const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) { // there was a reader
                    released_ = true;
                    ::close(fd);
                }
                woken_.wait_for(lock, std::chrono::milliseconds(100), [this] { return done_; });
            }
        });
    }
    ~PipeGuard() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        woken_.notify_all();
        thread_.join();
    }
    bool made() const { return made_; }
    bool released() const { return released_; }

private:
    QByteArray path_;
    bool made_ = false;
    std::atomic<bool> released_ = false;
    std::mutex mutex_;
    std::condition_variable woken_;
    bool done_ = false;
    std::thread thread_;
};
