/*
 * Passes the process arguments on and returns the resulting exit code.
 */
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    return dunmere::app::Main(argc, argv);
}
