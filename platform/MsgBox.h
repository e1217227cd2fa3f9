// The modal message box. Its title is always the application's title.
#pragma once

#include "platform/Types.h"

namespace platform {

// buttons: vbInformation (64) gives the information icon and one OK button.
// Returns vbOK once the box has been closed.
Integer MsgBox(const String& prompt, Integer buttons = 0);

}  // namespace platform
