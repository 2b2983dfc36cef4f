/*
 * Shows a GIF clip in a QLabel: open closes any current clip, checks the file, then starts it or
 * shows its first frame by autoPlay_; close stops, detaches and deletes the movie.
 */
#include "platform/Animation.h"

#include <QFileInfo>
#include <QMovie>

AnimationError::AnimationError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

Animation::Animation(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
}

void Animation::setAutoPlay(bool on) {
    autoPlay_ = on;
    // Only the flag changes when no clip is open; open applies it later.
    if (!movie_)
        return;
    if (on)
        movie_->start();
    else
        movie_->stop();
}

void Animation::open(const QString& path) {
    close();
    if (!QFileInfo(path).isFile())
        throw AnimationError(kErrFileNotFound, QStringLiteral("File not found: %1").arg(path));
    // The format is forced to GIF whatever the file's extension.
    auto* movie = new QMovie(path, QByteArrayLiteral("gif"), this);
    if (!movie->isValid()) {
        delete movie;
        throw AnimationError(kErrInvalidFormat, QStringLiteral("Invalid file format: %1").arg(path));
    }
    movie_ = movie;
    setMovie(movie_);
    if (autoPlay_)
        movie_->start();
    else
        movie_->jumpToFrame(0);
}

void Animation::close() {
    if (!movie_)
        return;
    movie_->stop();
    // Detached from the label before it is deleted.
    setMovie(nullptr);
    clear();
    delete movie_;
    movie_ = nullptr;
}

bool Animation::isPlaying() const {
    return movie_ && movie_->state() == QMovie::Running;
}
