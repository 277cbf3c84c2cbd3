/*
 * Runs the probehash dialogue on the system platform.
 */
#include "console/platform.h"
#include "probehash/probehash_program.h"

// Control never comes back here: RunProbeHash ends the process itself.
int main() { probehash::RunProbeHash(console::SystemPlatform()); }
