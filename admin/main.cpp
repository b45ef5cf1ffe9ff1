/*
 * Passes the command line to adminMain and returns its exit code.
 */
#include "admin/export/adminmain.h"

int main(int argc, char** argv) {
    return orbista::admin::adminMain(argc, argv);
}
