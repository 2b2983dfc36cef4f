#pragma once

#include <QLabel>
#include <QString>
#include <stdexcept>

class QMovie;

// Raised when a clip cannot be opened: a number and a description, as the callers show them.
class AnimationError : public std::runtime_error {
public:
    AnimationError(int number, const QString& description);
    int number() const { return number_; }
    const QString& description() const { return description_; }

private:
    int number_;
    QString description_;
};

// The animation control: plays a clip file. The clips are animated GIFs, whatever their names say.
class Animation : public QLabel {
    Q_OBJECT
public:
    static constexpr int kErrFileNotFound = 53;
    static constexpr int kErrInvalidFormat = 321;

    explicit Animation(QWidget* parent = nullptr);

    // With automatic play on, an opened clip starts at once; switching it off stops the clip.
    void setAutoPlay(bool on);
    bool autoPlay() const { return autoPlay_; }
    // Opens a clip in place of the one open; raises AnimationError for a missing or unreadable file.
    void open(const QString& path);
    void close();
    bool isOpen() const { return movie_ != nullptr; }
    bool isPlaying() const;

private:
    bool autoPlay_ = false;
    QMovie* movie_ = nullptr;
};
