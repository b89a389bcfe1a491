# Builds the fuzzer in the clang tree. A failure here must not stop the GCC build: it removes
# the fuzzer instead, so that the fuzz test fails and says why.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${FUZZ_BUILD} --target fuzz_song_data -j 4
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    file(REMOVE ${FUZZ_BUILD}/tests/fuzz/fuzz_song_data)
    file(WRITE ${FUZZ_BUILD}/fuzz-build-failure.log "${output}")
    message(WARNING "The chart fuzzer did not build with clang; see ${FUZZ_BUILD}/fuzz-build-failure.log")
endif()
