# The commands that the documents give a user whose computer lacks the
# fixed path's drive, made from the pieces of the Windows path
# (input_path.cmake). A folder of the user's own, named for the drive's
# letter, becomes the drive, and the folders and the file go on the drive.
# On Linux, WSL mounts the drive, and plain Linux gets a folder that the
# user owns. Each document takes its commands from here, as POSNEG_NAME
# and, for the man page, POSNEG_NAME_ROFF, whose backslash is \e and minus
# \-. without-drive.txt lists them, a line each, for the tests that check
# a copy.
set(own_folder "%USERPROFILE%\\${POSNEG_DRIVE_LETTER}")
set(subst "subst ${POSNEG_DRIVE} \"${own_folder}\"")
set(startup "%APPDATA%\\Microsoft\\Windows\\Start Menu\\Programs\\Startup")
set(commands
    MAKE_OWN_FOLDER "mkdir \"${own_folder}\""
    SUBST "${subst}"
    MAKE_FOLDERS "mkdir \"${POSNEG_FOLDER}\""
    OPEN_FILE "notepad \"${POSNEG_FILE}\""
    AT_SIGN_IN "echo ${subst} > \"${startup}\\posneg-${POSNEG_DRIVE_LETTER}.bat\""
    REMOVE_DRIVE "subst ${POSNEG_DRIVE} /D")
if(NOT WIN32)
    list(APPEND commands
        WSL_MOUNT "sudo mkdir -p ${POSNEG_WSL_DRIVE} && sudo mount -t drvfs ${POSNEG_DRIVE} ${POSNEG_WSL_DRIVE}"
        MAKE_LINUX_FOLDER "sudo install -d -o \"$USER\" ${POSNEG_LINUX_FOLDER}")
endif()
set(listed "")
while(commands)
    list(POP_FRONT commands name command)
    set(POSNEG_${name} "${command}")
    string(REPLACE [[\]] [[\e]] roff "${command}")
    string(REPLACE "-" [[\-]] POSNEG_${name}_ROFF "${roff}")
    string(APPEND listed "${command}\n")
endwhile()
file(WRITE "${PROJECT_BINARY_DIR}/without-drive.txt" "${listed}")
