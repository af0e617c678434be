// SPDX-License-Identifier: MIT
// The one run of the program, started afresh by constructing it.
#include "record/run.h"

#include <memory>
#include <utility>

namespace {
// The run, owned here; Run::current_ is what the game reaches it by.
std::unique_ptr<Run> theRun;
}  // namespace

Run::Run(Host& host, RunSetup setup) : machine(host, std::move(setup.folders)) {
  machine.attach(setup.session);
  machine.cursorKeys = setup.cursorKeys;
  usePc(&machine);
  useDice(&dice);
  current_ = this;
}

Run::~Run() {
  usePc(nullptr);
  useDice(nullptr);
  current_ = nullptr;
}

Run& Run::start(Host& host, RunSetup setup) {
  // The run before goes first, so that the parts the lower layers reach are never two runs'.
  theRun.reset();
  theRun.reset(new Run(host, std::move(setup)));
  return *theRun;
}
