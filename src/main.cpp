#include "animation/Program.h"

int main(int argc, char** argv) { return animation::Main(argc, argv); }
