/*
 * Hands the command line to quibolt_main and exits with its result.
 */
#include "driver/driver.h"

int main(int argc, char **argv) { return quibolt_main(argc, argv); }
