// The title window: the title picture, borderless in the middle of the
// screen, until its timer unloads it three seconds after loading.
#pragma once

#include "platform/Form.h"
#include "platform/Timer.h"

class frmSplash : public platform::Form {
 public:
  frmSplash();

 private:
  void Timer1_Timer();

  platform::Timer Timer1;
};
