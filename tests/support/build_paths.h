#pragma once
// Where this build found its sources, the delivered data and the test fixtures, and where it put the
// bench simulator. CMake writes the values into one generated file, so no other file of the tests
// carries an absolute path of the checkout: a compiler cache shares them between checkouts.
extern const char* const kCorvantaSourceDir;
extern const char* const kCorvantaDataDir;
extern const char* const kCorvantaFixturesDir;
extern const char* const kCorvantaBenchsim;  // "" where the build has no simulator

#define CORVANTA_SOURCE_DIR kCorvantaSourceDir
#define CORVANTA_DATA_DIR kCorvantaDataDir
#define CORVANTA_FIXTURES_DIR kCorvantaFixturesDir
#define CORVANTA_BENCHSIM kCorvantaBenchsim
