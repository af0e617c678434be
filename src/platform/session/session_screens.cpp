// SPDX-License-Identifier: MIT
// A screen list written as the run goes.
#include "platform/session/session_screens.h"

#include "platform/session/screen_list.h"

bool ScreenListOut::create(std::string& error) {
  return file_.create(error) && file_.write(screenListHeader(), error);
}

bool ScreenListOut::add(const ScreenShot& shot, std::string& error) {
  const bool written = file_.write(screenListEntry(shot, last_ ? &*last_ : nullptr), error);
  last_ = shot;
  return written;
}
