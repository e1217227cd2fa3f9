// Menus of a window: items with captions, access keys ("&File") and check
// marks, read and set as 16-bit booleans, and a Click event.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/Types.h"

class QAction;
class QMenu;

namespace platform {

class MenuItem {
 public:
  MenuItem(QMenu& menu, const String& caption);
  Boolean Checked() const { return checked_ ? True : False; }
  void SetChecked(Boolean checked);
  void OnClick(std::function<void()> handler) { click_ = std::move(handler); }
  QAction* Action() const { return action_; }

 private:
  void Clicked();
  QAction* action_;
  bool checked_ = false;
  std::function<void()> click_;
};

// Items that share one name and one Click handler, told apart by an index.
class MenuItemArray {
 public:
  MenuItemArray(QMenu& menu, std::initializer_list<const char*> captions);
  MenuItem& operator()(Integer index) { return *items_.at(static_cast<std::size_t>(index)); }
  Integer UBound() const { return static_cast<Integer>(items_.size() - 1); }
  void OnClick(std::function<void(Integer& Index)> handler);

 private:
  std::vector<std::unique_ptr<MenuItem>> items_;
};

}  // namespace platform
