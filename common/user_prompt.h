#pragma once

#include <QString>

class QWidget;

namespace kq {

// Message boxes, behind an interface so that tests can answer them.
class UserPrompt {
public:
    virtual ~UserPrompt() = default;
    virtual bool askYesNo(const QString& title, const QString& text) = 0;
    virtual void inform(const QString& title, const QString& text) = 0;
};

class MessageBoxPrompt : public UserPrompt {
public:
    explicit MessageBoxPrompt(QWidget* parent = nullptr) : parent_(parent) {}
    bool askYesNo(const QString& title, const QString& text) override;
    void inform(const QString& title, const QString& text) override;

private:
    QWidget* parent_;
};

} // namespace kq
