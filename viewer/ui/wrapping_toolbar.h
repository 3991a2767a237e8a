#pragma once

#include <QHash>
#include <QWidget>

class QAction;
class QActionEvent;

namespace kq::viewer {

// A toolbar whose buttons wrap onto further rows where the window is too narrow for one, so that every
// button shows at any width. Each action added becomes a tool button showing the action's icon text
// (its text without the mnemonic, unless set apart; screen readers read it as the button's name); a
// separator action becomes a gap with a line.
class WrappingToolBar : public QWidget {
    Q_OBJECT
public:
    explicit WrappingToolBar(QWidget* parent = nullptr);

    QAction* addSeparator();
    // The button or separator showing `action`; null for an action not on the bar.
    QWidget* widgetForAction(QAction* action) const;

protected:
    void actionEvent(QActionEvent* event) override;

private:
    QHash<QAction*, QWidget*> widgets_;
};

} // namespace kq::viewer
