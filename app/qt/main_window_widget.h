// The main window on Qt, built from the window's definition table, hidden until shown.
#pragma once

#include <QWidget>
#include <array>

#include "app/control_id.h"
#include "app/qt/edit_box.h"

class QAbstractButton;

namespace quorrel::app {

class MainWindowWidget : public QWidget {
  public:
    MainWindowWidget();

    QWidget* control(ControlId id) const { return controls_[static_cast<std::size_t>(id)]; }
    EditBox* editBox(ControlId id) const;
    QAbstractButton* button(ControlId id) const;
    // Which control a widget is, if any.
    std::optional<ControlId> idOf(const QWidget* widget) const;

    // False once the window has been closed.
    bool isOpen() const { return open_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* createControl(ControlId id, QWidget* parent);

    std::array<QWidget*, kControlCount> controls_{};
    bool open_ = true;
};

}  // namespace quorrel::app
