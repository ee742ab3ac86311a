// zemlo-articles: the shop's articles from and to a spreadsheet (CSV).
#include <iostream>
#include <string>
#include <vector>

#include "articles/articles_command.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return zemlo::runArticlesCommand(args, std::cout, std::cerr);
}
