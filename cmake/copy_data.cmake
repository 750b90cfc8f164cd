# Replaces the data tree beside the executable with a fresh copy of the delivered data.
file(REMOVE_RECURSE "${DEST}")
file(MAKE_DIRECTORY "${DEST}")
if(EXISTS "${SRC}")
  file(COPY "${SRC}/" DESTINATION "${DEST}")
endif()
# Files made by the build for the TEXT folder (the rendered manuals).
if(DEFINED EXTRA_TEXT AND IS_DIRECTORY "${EXTRA_TEXT}")
  file(GLOB extra "${EXTRA_TEXT}/*.pdf")
  if(extra)
    file(COPY ${extra} DESTINATION "${DEST}/TEXT")
  endif()
endif()
