; The installer's and the uninstaller's own messages; NSIS's pages bring their own texts.
LangString PROGRAM_RUNNING ${LANG_ENGLISH} \
    "Ormiquanta is running. Close it, then choose Retry."
LangString PROGRAM_RUNNING ${LANG_RUSSIAN} \
    "Программа Ormiquanta запущена. Закройте её и повторите попытку."
LangString REMOVAL_FAILED ${LANG_ENGLISH} \
    "The installed copy of Ormiquanta could not be removed. It was left as it was."
LangString REMOVAL_FAILED ${LANG_RUSSIAN} \
    "Установленную копию Ormiquanta не удалось удалить. Она оставлена как была."
