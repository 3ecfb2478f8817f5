# Writes the build stamp: this build's date and time in the compiler's
# __DATE__/__TIME__ form.  Run on every build, into the build folder.
string(TIMESTAMP STAMP_DATE "%b %d %Y")
string(TIMESTAMP STAMP_TIME "%H:%M:%S")
file(WRITE "${OUT}.new"
"// Generated on every build; see cmake/buildstamp.cmake.\n"
"extern const char zelvarBuildDate[] = \"${STAMP_DATE}\";\n"
"extern const char zelvarBuildTime[] = \"${STAMP_TIME}\";\n")
file(RENAME "${OUT}.new" "${OUT}")
