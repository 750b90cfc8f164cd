# Replaces the data tree beside the executable with a fresh copy of the delivered data.
file(REMOVE_RECURSE "${DEST}")
file(MAKE_DIRECTORY "${DEST}")
if(EXISTS "${SRC}")
  file(COPY "${SRC}/" DESTINATION "${DEST}")
endif()
