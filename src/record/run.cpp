// SPDX-License-Identifier: MIT
// The one run of the program, started afresh by constructing it.
#include "record/run.h"

#include <memory>
#include <utility>

namespace {
std::unique_ptr<Run> current;
}  // namespace

Run::Run(Host& host, RunSetup setup) : machine(host, std::move(setup.folders)) {
  machine.attach(setup.session);
  usePc(&machine);
  useDice(&dice);
}

Run::~Run() {
  usePc(nullptr);
  useDice(nullptr);
}

Run& Run::start(Host& host, RunSetup setup) {
  // The run before goes first, so that the parts the lower layers reach are never two runs'.
  current.reset();
  current.reset(new Run(host, std::move(setup)));
  return *current;
}

Run& run() { return *current; }
