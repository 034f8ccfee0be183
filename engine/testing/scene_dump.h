// A readable listing of a node tree, one node a line, two spaces of indent a level:
//   CLASS "picture" pos=(X,Y) z=Z tag=T opacity=O visible=1 scale=(SX,SY) rot=R
#pragma once

#include <string>

namespace engine {

class Node;

std::string dumpTree(const Node* root);

}  // namespace engine
