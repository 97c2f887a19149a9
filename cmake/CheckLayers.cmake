# Checks that the libraries of src/ include downward only:
#
#   core → data → widgets, reports → the screen folders → reminder → app
#
# A file may include a header of its own folder or of a folder on a lower level; the screen
# folders never include each other's headers (they meet through the Dialogs interface), and
# widgets and reports stay apart. The reminder list is the one screen above the others: it hands
# its rows to the SMS list's and the expiry inquiry's print and send paths instead of copying
# them. A header name may exist in one folder only, so that an
# include always means one file. Run as: cmake -DSOURCE_DIR=<tree>/src -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)

set(levels
    core 0
    data 1
    widgets 2 reports 2
    shell 3 catalogue 3 ledger 3 statement 3 inquiry 3 closing 3 dashboard 3 expiry 3
    estimate 3 external 3
    backuptool 3
    reminder 4
    app 5)

set(folders "")
list(LENGTH levels count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET levels ${i} folder)
    list(GET levels ${j} level)
    set(level_${folder} ${level})
    list(APPEND folders ${folder})
endforeach()

set(problems "")
# Which folder each header belongs to.
foreach(folder IN LISTS folders)
    file(GLOB headers RELATIVE "${SOURCE_DIR}/${folder}" "${SOURCE_DIR}/${folder}/*.h")
    foreach(header IN LISTS headers)
        if(DEFINED home_${header})
            list(APPEND problems "${header} is in both ${home_${header}} and ${folder}")
        endif()
        set(home_${header} ${folder})
    endforeach()
endforeach()
# Folders of src/ the check does not know about are an error too: they have no level yet.
file(GLOB entries RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${SOURCE_DIR}/${entry}" AND NOT DEFINED level_${entry})
        list(APPEND problems "src/${entry} has no place in cmake/CheckLayers.cmake")
    endif()
endforeach()

foreach(folder IN LISTS folders)
    file(GLOB sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" header "${line}")
            if(NOT DEFINED home_${header})
                continue()
            endif()
            set(other ${home_${header}})
            if(other STREQUAL folder)
                continue()
            endif()
            if(NOT level_${other} LESS level_${folder})
                file(RELATIVE_PATH shown "${SOURCE_DIR}/.." "${source}")
                list(APPEND problems "${shown} includes ${header} of src/${other}")
            endif()
        endforeach()
    endforeach()
endforeach()

# The data layer holds records and statements only: no file of it names a window, a widget or
# the interfaces through which screens open windows.
file(GLOB data_sources "${SOURCE_DIR}/data/*.h" "${SOURCE_DIR}/data/*.cpp")
set(window_names "Q[A-Za-z]*(Widget|Dialog|Box|Button|Edit|View|Window)|Dialogs|Screens|AppContext")
foreach(source IN LISTS data_sources)
    file(STRINGS "${source}" named REGEX "(^|[^A-Za-z_])(${window_names})([^A-Za-z_]|$)")
    if(named)
        file(RELATIVE_PATH shown "${SOURCE_DIR}/.." "${source}")
        list(GET named 0 first)
        string(STRIP "${first}" first)
        list(APPEND problems "${shown} names a window or widget: ${first}")
    endif()
endforeach()

if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "Includes that point up or sideways, or windows named in data:\n  ${text}")
endif()
message(STATUS "Every include points down, and the data layer names no window.")
