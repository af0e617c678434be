// PLACEHOLDER until the terminal host is built.
#include "platform/host/terminal/terminal_host.h"

std::unique_ptr<Host> openTerminalHost(std::string& error) {
  error = "the terminal host is not built yet";
  return nullptr;
}
