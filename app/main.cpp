/*
 * Hands the command line to runApplication and returns its exit status.
 */
#include "app/startup.h"

int main(int argc, char** argv) {
    return orbista::runApplication(argc, argv);
}
