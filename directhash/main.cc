/*
 * Runs the directhash dialogue on the platform of the operating system.
 */
#include "console/platform.h"
#include "directhash/directhash_program.h"

int main() { directhash::RunDirectHash(console::SystemPlatform()); }
