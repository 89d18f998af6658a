#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{"Quiver: a one-finger archery action game"};
    CLI11_PARSE(app, argc, argv);
    return 0;
}
