# One place for the flags every target gets: libraries through korvant_add_library,
# test programs through korvant_add_test.

find_program(KORVANT_CCACHE ccache)
if(KORVANT_CCACHE)
    # The base folder makes paths relative, so clones in other folders share the cache; headers
    # of a fresh clone are newer than ccache likes, which must not cost it the direct mode. The
    # build folder stays out of the hash (debug information names the source root through the
    # prefix map instead), or no other clone would ever hit.
    # A precompiled header defines __DATE__ and __TIME__ and the macros it was built with; ccache
    # accepts that only when told, and then hashes the header's source and its .gch alike.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env
        CCACHE_SLOPPINESS=include_file_mtime,include_file_ctime,pch_defines,time_macros
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${KORVANT_CCACHE})
    add_compile_options(-fdebug-prefix-map=${PROJECT_SOURCE_DIR}=.)
endif()

# Mold links fastest; lld is the fallback, then the system's linker.
find_program(KORVANT_MOLD mold)
find_program(KORVANT_LLD ld.lld)
# The functions an event runs, scattered over the libraries, crowd some sets of the first-level
# instruction cache, which then lose their lines at every event; laid side by side in the order
# of cmake/hot-functions.txt (tools/hot_functions.py makes it) they share the sets evenly. Only
# lld, of the linkers here, orders functions, and only those compiled into sections of their own.
option(KORVANT_HOT_LAYOUT "Lay the functions an event runs side by side (needs lld)" OFF)
set(KORVANT_HOT_FUNCTIONS ${PROJECT_SOURCE_DIR}/cmake/hot-functions.txt)
if(KORVANT_HOT_LAYOUT)
    if(NOT KORVANT_LLD)
        message(FATAL_ERROR "KORVANT_HOT_LAYOUT needs lld (ld.lld)")
    endif()
    add_link_options(-fuse-ld=lld)
    add_compile_options(-ffunction-sections)
elseif(KORVANT_MOLD)
    add_link_options(-fuse-ld=mold)
elseif(KORVANT_LLD)
    add_link_options(-fuse-ld=lld)
endif()

# Unity batches: a few sources of a target compiled as one, so that the headers they share are
# parsed once per batch. Errors still name the original file and line. A source that cannot
# join its neighbours (a clashing name in an anonymous namespace, say) sets
# SKIP_UNITY_BUILD_INCLUSION with the reason beside it.
option(KORVANT_UNITY_BUILD "Compile sources in batches" ON)
set(KORVANT_UNITY_BATCH 8 CACHE STRING "Sources per batch of a library")
# Test sources share more of their headers (GoogleTest, the fixtures) and are compiled without
# optimisation, so their batches are larger.
set(KORVANT_TEST_UNITY_BATCH 16 CACHE STRING "Sources per batch of a test program")

# korvant_unity_group(<target> <group> <source>...)
# Sources compiled as one batch of that name, which no file added elsewhere can shift: GCC
# inlines only within a batch, so the move code keeps callers beside their callees this way.
function(korvant_unity_group target group)
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${group})
endfunction()

# korvant_unity_folder_batches(<target>)
# Called once the target has all its sources: each source not in a named group joins a batch
# of its own folder, KORVANT_UNITY_BATCH at a time in the order of the folder's list, so a file
# added to a folder shifts the batches behind it in that folder alone. A generated source
# belongs to the folder of the build tree it is made in.
function(korvant_unity_folder_batches target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(root ${target} SOURCE_DIR)
    get_target_property(generatedRoot ${target} BINARY_DIR)
    foreach(source IN LISTS sources)
        get_source_file_property(group ${source} TARGET_DIRECTORY ${target} UNITY_GROUP)
        get_source_file_property(alone ${source} TARGET_DIRECTORY ${target}
                                 SKIP_UNITY_BUILD_INCLUSION)
        if(NOT source MATCHES "\\.cpp$" OR group OR alone)
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${root})
        cmake_path(GET source PARENT_PATH folder)
        cmake_path(IS_PREFIX generatedRoot ${folder} generated)
        if(generated)
            file(RELATIVE_PATH folder ${generatedRoot} ${folder})
        else()
            file(RELATIVE_PATH folder ${root} ${folder})
        endif()
        string(MAKE_C_IDENTIFIER "${folder}" folder)
        if(NOT DEFINED count_${folder})
            set(count_${folder} 0)
        endif()
        math(EXPR batch "${count_${folder}} / ${KORVANT_UNITY_BATCH}")
        math(EXPR count_${folder} "${count_${folder}} + 1")
        set_source_files_properties(${source} TARGET_DIRECTORY ${target}
                                    PROPERTIES UNITY_GROUP ${folder}_${batch})
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()

function(korvant_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    # Qt's "slots" and "signals" macros would take the names from every source in a batch.
    target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    if(KORVANT_SANITIZE)
        # GCC's "undefined" leaves out reals cast to integers they do not fit, which users' values
        # and model files reach; they abort like the rest.
        target_compile_options(${target} PRIVATE
            -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
            -fno-sanitize-recover=undefined,float-cast-overflow)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow)
    endif()
    get_target_property(type ${target} TYPE)
    if((KORVANT_SANITIZE OR KORVANT_LIBFUZZER) AND type STREQUAL "EXECUTABLE")
        target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/LeakCheckOptions.cpp)
    endif()
    if(KORVANT_LIBFUZZER)
        # Coverage for libFuzzer in every library, so that it finds its way into the readers.
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
    set_target_properties(${target} PROPERTIES
        UNITY_BUILD ${KORVANT_UNITY_BUILD}
        UNITY_BUILD_BATCH_SIZE ${KORVANT_UNITY_BATCH})
    if(KORVANT_UNITY_BUILD)
        # A batch includes its sources, so GCC takes each for a header and warns about every
        # test whose fixture lives in an anonymous namespace.
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endif()
endfunction()

# Test programs: their own code is compiled without optimisation (half the compile time), while
# the libraries they test keep the build type's, so the sanitizers still check optimised code.
# All are position independent, as those that link Qt must be, so that they compile alike.
function(korvant_test_program_defaults target)
    korvant_target_defaults(${target})
    set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${KORVANT_TEST_UNITY_BATCH})
    target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O0> -fPIC)
endfunction()

# GoogleTest and the standard headers were two thirds of the text of a test batch: test programs
# share one precompiled header of them (KorvantTestMain builds it, tests/support/TestHeaders.h
# lists it). GCC takes it only where the flags and the macros it sees match, and otherwise
# warns and reads the headers themselves, so the programs compile alike.
option(KORVANT_TEST_PCH "Test programs share a precompiled header" ON)

function(korvant_use_test_headers target)
    if(KORVANT_TEST_PCH)
        target_precompile_headers(${target} REUSE_FROM KorvantTestMain)
    endif()
endfunction()

# korvant_add_library(<name> [OBJECT] [SOURCES ...] [LINKS ...] [PUBLIC_LINKS ...])
# A shared library with hidden symbols; what it exports carries its export macro. OBJECT makes
# the objects of one instead, compiled alike, which shared libraries take in through LINKS.
function(korvant_add_library name)
    cmake_parse_arguments(ARG "OBJECT" "" "SOURCES;LINKS;PUBLIC_LINKS" ${ARGN})
    if(ARG_OBJECT)
        add_library(${name} OBJECT ${ARG_SOURCES})
        set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    else()
        add_library(${name} SHARED ${ARG_SOURCES})
        target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions)
        if(KORVANT_HOT_LAYOUT)
            # The list names the functions of every library; each library lays out its own,
            # from the start of its code. Code on a page of its own starts at a page boundary,
            # which the cache's sets repeat at: however much the symbol tables, data and unwind
            # tables laid before it grow, the listed functions keep the sets they were given.
            target_link_options(${name} PRIVATE
                -Wl,--symbol-ordering-file=${KORVANT_HOT_FUNCTIONS} -Wl,--no-warn-symbol-ordering
                -Wl,-z,separate-code)
            set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${KORVANT_HOT_FUNCTIONS})
        endif()
        if(NOT KORVANT_LIBFUZZER)
            # Clang links the sanitizers' and libFuzzer's runtimes into the program alone.
            target_link_options(${name} PRIVATE -Wl,--no-undefined)
        endif()
    endif()
    korvant_target_defaults(${name})
    set_target_properties(${name} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    # Calls between a library's own exported functions need not go through the PLT: the
    # compiler may inline them, and the linker binds the calls that stay to the library's own
    # definitions.
    target_compile_options(${name} PRIVATE -fno-semantic-interposition)
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} PUBLIC ${ARG_PUBLIC_LINKS})
endfunction()

# korvant_add_test(<name> SOURCES ... [LINKS ...] [SHARDS <n>])
# One GoogleTest program, registered with CTest as one test (or as n shards <name>_0 … that
# CTest runs side by side): a process per case would cost more in start-up under the
# sanitizers than the cases themselves. Brief output names only
# the failing cases; run one case with `<program> --gtest_filter=Suite.Case`.
# Where KORVANT_TESTS_RUN_MODELS is on (the folders of the programs that run models set it),
# the program is registered a second time as <name>_GeneralMoves (its shards
# <name>_GeneralMoves_0 …, label generalMoves) with KORVANT_PLAIN_MOVES=0: every move then
# takes the general way, so each of its tests shows that the lean passes for plain moves
# change nothing it sees, and a failure's name tells which way failed.
function(korvant_add_test name)
    cmake_parse_arguments(ARG "" "SHARDS" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    korvant_test_program_defaults(${name})
    korvant_use_test_headers(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} KorvantTestMain)
    korvant_register_test(${name} ${name} "${ARG_SHARDS}" "" "")
    if(KORVANT_TESTS_RUN_MODELS)
        korvant_register_test(${name}_GeneralMoves ${name} "${ARG_SHARDS}" KORVANT_PLAIN_MOVES=0
                              generalMoves)
    endif()
endfunction()

# Registers the program as the test, or as that many shards <test>_0 …, with the environment
# and labels given (either may be empty).
function(korvant_register_test test program shards environment labels)
    if(shards)
        math(EXPR lastShard "${shards} - 1")
        foreach(shard RANGE ${lastShard})
            list(APPEND names ${test}_${shard})
        endforeach()
    else()
        set(names ${test})
    endif()
    foreach(testName IN LISTS names)
        add_test(NAME ${testName} COMMAND ${program} --gtest_brief=1)
        # A hang (a thread that never wakes its caller) must fail the run, not stall CI.
        set_tests_properties(${testName} PROPERTIES TIMEOUT 900)
        set(testEnvironment ${environment})
        if(shards)
            list(FIND names ${testName} shard)
            list(APPEND testEnvironment GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${shard})
        endif()
        if(testEnvironment)
            set_tests_properties(${testName} PROPERTIES ENVIRONMENT "${testEnvironment}")
        endif()
        if(labels)
            set_tests_properties(${testName} PROPERTIES LABELS "${labels}")
        endif()
    endforeach()
endfunction()

# korvant_add_fuzz_target(<name> SOURCES ... INPUTS <folder> [MUTATIONS <n>] [PREFIXES <p>]
#                         [LINKS ...])
# A fuzz target (a source that defines LLVMFuzzerTestOneInput) built as the replay program
# <name>Replay with the shared replay main. CTest runs it over the saved inputs, and over p
# prefixes of each (64 unless given) and n inputs made from them (seed 5). With
# KORVANT_LIBFUZZER (clang) it also builds <name>Fuzzer, the same sources linked with
# libFuzzer's main.
function(korvant_add_fuzz_target name)
    cmake_parse_arguments(ARG "" "INPUTS;MUTATIONS;PREFIXES" "SOURCES;LINKS" ${ARGN})
    if(NOT ARG_PREFIXES)
        set(ARG_PREFIXES 64)
    endif()
    add_executable(${name}Replay ${ARG_SOURCES})
    korvant_test_program_defaults(${name}Replay)
    target_link_libraries(${name}Replay PRIVATE ${ARG_LINKS} KorvantFuzzReplay)
    add_test(NAME ${name}Replay COMMAND ${name}Replay ${ARG_INPUTS})
    if(ARG_MUTATIONS)
        add_test(NAME ${name}Mutations
                 COMMAND ${name}Replay --mutate ${ARG_MUTATIONS} --prefixes ${ARG_PREFIXES}
                         --seed 5 ${ARG_INPUTS})
    endif()
    if(KORVANT_LIBFUZZER)
        add_executable(${name}Fuzzer ${ARG_SOURCES})
        korvant_test_program_defaults(${name}Fuzzer)
        target_link_libraries(${name}Fuzzer PRIVATE ${ARG_LINKS})
        target_compile_options(${name}Fuzzer PRIVATE -fsanitize=fuzzer)
        target_link_options(${name}Fuzzer PRIVATE -fsanitize=fuzzer)
    endif()
endfunction()

# korvant_add_benchmark(<name> SOURCES ... [LINKS ...])
# A Google Benchmark program; built in the optimised configuration, never run as a test.
function(korvant_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    korvant_target_defaults(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark_main)
endfunction()
