// swishline: the game's entry point. Everything happens in RunApp; the process
// ends as the run returns, leaving a window still open to the process's end
// (see ProcessEnd).
#include "app/app.h"
#include "app/process_end.h"
#include "platform/render/window.h"

int main(int argc, char** argv) {
    swish::Window::ReadNoComposeTable();  // before any thread starts
    swish::ProcessEnd::EndsAfterTheRun();
    return swish::ProcessEnd::Finish(swish::RunApp(argc, argv));
}
