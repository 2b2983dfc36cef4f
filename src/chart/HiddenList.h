#pragma once

#include <QString>
#include <vector>

// One element of a list the window keeps but never shows: only its text.
class HiddenText {
public:
    const QString& text() const { return text_; }
    void setText(const QString& text) { text_ = text; }

private:
    QString text_;
};

// A list of hidden texts indexed from first to last, as the chart numbers them.
class HiddenList {
public:
    HiddenList(int first, int last) : first_(first), items_(size_t(last - first + 1)) {}

    HiddenText& operator()(int index) { return items_.at(size_t(index - first_)); }
    const HiddenText& operator()(int index) const { return items_.at(size_t(index - first_)); }
    int first() const { return first_; }
    int last() const { return first_ + int(items_.size()) - 1; }

private:
    int first_;
    std::vector<HiddenText> items_;
};
