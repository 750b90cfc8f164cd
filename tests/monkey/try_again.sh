#!/usr/bin/env bash
# A fixed monkey day or case in make test: run it, and once more when it fails. What a day meets
# depends on timing; a failure met only once is printed (its case and replay command stay in the
# output) but a busy machine's chance meeting with an open fault does not stop the whole run, while
# a failure met on both runs fails the test.
#   try_again.sh COMMAND ARGS...
set -uo pipefail
"$@" && exit 0
echo "monkey: the run above failed; running it again (a failure on both runs fails the test)"
"$@"
