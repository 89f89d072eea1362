// The yardstick of start-up time and memory: a C++ program that reads one line and prints it.
#include <iostream>
#include <string>

int main() {
  std::string line;
  std::getline(std::cin, line);
  std::cout << line << '\n';
}
