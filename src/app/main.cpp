// swishline: the game's entry point. Everything happens in RunApp.
#include "app/app.h"

int main(int argc, char** argv) { return swish::RunApp(argc, argv); }
