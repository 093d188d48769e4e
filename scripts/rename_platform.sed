# The platform headers name their functions in camelCase; these are the snake_case ones that
# were left, renamed at every declaration, call and mention. Word-bounded, so a member such as
# `disk_writes_` keeps its name. `to_string` stays: it is the standard library's shape, shared with
# the games' own enum names, and the coroutine protocol (await_ready...) is fixed by the language.
# Safe to run again over a tree that has already been renamed:
#   git ls-files '*.h' '*.cpp' '*.md' | xargs sed -i -f scripts/rename_platform.sed
s/\bcheck_file\b/checkFile/g
s/\bclear_queue\b/clearQueue/g
s/\bcomplete_now\b/completeNow/g
s/\bdevice_culture\b/deviceCulture/g
s/\bdirty_count\b/dirtyCount/g
s/\bdisk_writes\b/diskWrites/g
s/\bflush_failed\b/flushFailed/g
s/\bforget_saved\b/forgetSaved/g
s/\bformat_00\b/format00/g
s/\bformat_date_time\b/formatDateTime/g
s/\bformat_f2\b/formatF2/g
s/\bfreeze_at\b/freezeAt/g
s/\bfrom_binary\b/fromBinary/g
s/\bhas_target\b/hasTarget/g
s/\bis_language_tag\b/isLanguageTag/g
s/\biso_utc\b/isoUtc/g
s/\blocal_now\b/localNow/g
s/\blocal_offset_seconds\b/localOffsetSeconds/g
s/\blog_to_file\b/logToFile/g
s/\blog_to_stderr\b/logToStderr/g
s/\boffset_seconds\b/offsetSeconds/g
s/\bopen_file\b/openFile/g
s/\bparse_binary\b/parseBinary/g
s/\bparse_date_time\b/parseDateTime/g
s/\bparse_en_us\b/parseEnUs/g
s/\bparse_invariant\b/parseInvariant/g
s/\bread_rows\b/readRows/g
s/\bread_small_file\b/readSmallFile/g
s/\brefresh_hierarchy\b/refreshHierarchy/g
s/\breset_memory\b/resetMemory/g
s/\bsave_failed\b/saveFailed/g
s/\bset_aside\b/setAside/g
s/\bset_device_culture\b/setDeviceCulture/g
s/\btake_error\b/takeError/g
s/\btake_new\b/takeNew/g
s/\bticks_from_unix_seconds\b/ticksFromUnixSeconds/g
s/\bto_binary\b/toBinary/g
s/\bto_upper\b/toUpper/g
s/\bunix_seconds_from_ticks\b/unixSecondsFromTicks/g
s/\butc_now\b/utcNow/g
