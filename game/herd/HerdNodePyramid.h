#pragma once

class HerdNode;

// The links of one place of the herd tree; any may be null. Neighbouring places share a
// child: X.RightChild is X.Right.LeftChild. The nodes are owned by the Herd.
class HerdNodePyramid {
public:
    HerdNode* LeftParent = nullptr;   // the place above whose RightChild this is
    HerdNode* RightParent = nullptr;  // the place above whose LeftChild this is
    HerdNode* Left = nullptr;         // neighbours in the same row
    HerdNode* Right = nullptr;
    HerdNode* LeftChild = nullptr;  // the two places below
    HerdNode* RightChild = nullptr;
};
