#include "shell/shell.hpp"

#include <boltwise/content/embedded.hpp>

// Runs the platform shell over the content table built into the binary.
int main() {
    return boltwise::shell::run(boltwise::content::embedded_table());
}
