#include "animation/Program.h"
#include "window/Desktop.h"

int main(int argc, char** argv) { return animation::Main(argc, argv, window::RunDesktop); }
