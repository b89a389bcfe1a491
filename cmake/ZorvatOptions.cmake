# Warnings and sanitizers shared by every target of the project.
add_library(zorvat_options INTERFACE)
target_compile_options(zorvat_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
                                                -Wno-missing-field-initializers)
if(ZORVAT_WERROR)
    target_compile_options(zorvat_options INTERFACE -Werror)
endif()
if(ZORVAT_SANITIZE)
    target_compile_options(zorvat_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                    -fno-sanitize-recover=undefined)
    target_link_options(zorvat_options INTERFACE -fsanitize=address,undefined)
    target_compile_definitions(zorvat_options INTERFACE ZORVAT_SANITIZE=1)
endif()
target_include_directories(zorvat_options INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
target_compile_definitions(zorvat_options INTERFACE ZORVAT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                    ZORVAT_BINARY_DIR="${PROJECT_BINARY_DIR}")

# Adds every .cpp below DIR (recursively) to a static library named NAME.
function(zorvat_layer_library NAME DIR)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${DIR}/*.cpp)
    if(NOT sources)
        # A layer that has no code yet still links.
        set(sources ${PROJECT_BINARY_DIR}/generated/${NAME}_empty.cpp)
        file(WRITE ${sources} "")
    endif()
    add_library(${NAME} STATIC ${sources})
    target_link_libraries(${NAME} PUBLIC zorvat_options)
endfunction()
