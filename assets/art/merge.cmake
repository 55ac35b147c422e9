# cmake -DOUT=<script> -DIN=<a;b;c> -P merge.cmake: one library script from several parts.
set(text "")
foreach(part ${IN})
    file(READ ${part} content)
    string(APPEND text "# ---- ${part}\n${content}\n")
endforeach()
file(WRITE ${OUT} "${text}")
