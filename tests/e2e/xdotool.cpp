// Running xdotool as a child process.
#include "tests/e2e/xdotool.h"

#include <chrono>

namespace quenvale::e2e {

std::optional<harness::Ending> RunXdotool(const std::string& display,
                                          const std::vector<std::string>& arguments) {
  harness::Launch launch;
  launch.argv = {"xdotool"};
  launch.argv.insert(launch.argv.end(), arguments.begin(), arguments.end());
  launch.environment["DISPLAY"] = display;
  std::string error;
  std::optional<harness::ChildProcess> xdotool = harness::ChildProcess::Start(launch, error);
  if (!xdotool) return std::nullopt;
  // It takes milliseconds; the deadline only guards against a wedged server.
  return xdotool->WaitForEnd(std::chrono::seconds(30));
}

}  // namespace quenvale::e2e
