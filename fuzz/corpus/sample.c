#include <stdio.h>
/* a block comment
   over two lines */
static const char *KName = "quennet\t\"notepad\"\n";
int main(int argc, char **argv) {
  // count 0x1F + 3.14e-2f
  for (int i = 0; i < argc; ++i) printf("%s\n", argv[i]);
  return argc > 1 ? 'a' : '\0';
}
