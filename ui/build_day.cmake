# Rewrites OUT only when the day changes, so that the file with the build date
# is compiled again once a day and not at every build.
string(TIMESTAMP today "%Y-%m-%d")
set(previous "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" previous)
endif()
if(NOT previous STREQUAL today)
  file(WRITE "${OUT}" "${today}")
endif()
