#include "app/CommandLine.h"

int main(int argc, char** argv) {
    return Quillon::Dunmere::App::Main(argc, argv);
}
