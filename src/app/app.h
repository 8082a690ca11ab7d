#pragma once
// The program: parse the command line, open the save, choose the backends, run.

namespace swish {

// Exit 0 on success, 2 on a usage error, 1 on a failure (one clear line on stderr).
int RunApp(int argc, char** argv);

}  // namespace swish
