# Doxygen input filter for the public headers: their plain // comments are the manual, so they
# become documentation comments. The comment block before the include guard documents the file;
# a block before a declaration documents it; a trailing "// text" after a member documents that
# member. Outside `code spans`, the characters Doxygen would read as commands or HTML are
# escaped, so that the text shows as written. Only the "\file" line is added.
function escape(text,   parts, n, i, out) {
  n = split(text, parts, "`")
  out = ""
  for (i = 1; i <= n; i++) {
    if (i % 2 == 1) {
      gsub(/\\/, "&&", parts[i])
      gsub(/[<>#@$&%]/, "\\\\&", parts[i])
    }
    out = out (i > 1 ? "`" : "") parts[i]
  }
  return out
}
function doc(line, marker,   at) {
  at = index(line, "//")
  return substr(line, 1, at - 1) marker escape(substr(line, at + 2))
}
BEGIN { head = 1 }
head && /^#ifndef/ { head = 0 }
head && /^\/\// {
  if (!started) { print "/// \\file"; started = 1 }
  print doc($0, "///"); next
}
!head && /^[ \t]*\/\/( |$)/ { print doc($0, "///"); next }
!head && !/"/ && /[^ \t][ \t]+\/\/ / { sub(/[ \t]+\/\/ /, " // "); print doc($0, "///<"); next }
{ print }
