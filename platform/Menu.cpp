// Menu items over QAction. The check mark is ours, not Qt's: Qt flips a
// checkable action before telling us of the click, so the flip is undone
// and the Click handler decides, as the game's handlers expect.
#include "platform/Menu.h"

#include <QAction>
#include <QMenu>

#include "platform/App.h"

namespace platform {

MenuItem::MenuItem(QMenu& menu, const String& caption)
    : action_(menu.addAction(QString::fromStdString(caption))) {
  QObject::connect(action_, &QAction::triggered, action_, [this] { Clicked(); });
}

void MenuItem::SetChecked(Boolean checked) {
  checked_ = checked != False;
  // Only a checked item is checkable, so an unchecked one shows no empty box.
  action_->setCheckable(checked_);
  action_->setChecked(checked_);
}

void MenuItem::Clicked() {
  action_->setChecked(checked_);
  if (click_ && !App::Current().Ended()) click_();
}

MenuItemArray::MenuItemArray(QMenu& menu, std::initializer_list<const char*> captions) {
  for (const char* caption : captions) items_.push_back(std::make_unique<MenuItem>(menu, caption));
}

void MenuItemArray::OnClick(std::function<void(Integer& Index)> handler) {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    items_[i]->OnClick([handler, i] {
      Integer index = static_cast<Integer>(i);
      handler(index);
    });
  }
}

}  // namespace platform
