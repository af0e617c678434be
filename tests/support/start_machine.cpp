// The emulated PC powered on with the scripted host.
#include "support/start_machine.h"

#include "console/random.h"
#include "platform/machine.h"

void startMachine(ScriptedHost& host) {
  host.watch(pc().display);
  pc().start(host);
  resetRandom();
}
