// The entity lists: nodes allocated one by one behind a head record, in creation order. The head
// is a record of the list's own type whose only used field is next.
#pragma once

// Puts a node at the tail, so the list stays in creation order; the list owns it from now on.
template <typename Node>
Node* Append(Node& head, Node* node) {
  Node* tail = &head;
  while (tail->next) tail = tail->next;
  node->next = nullptr;
  tail->next = node;
  return node;
}

// Walks the list in order; a node for which step returns true is unlinked and deleted, and the
// walk goes on with its successor. Nodes appended during the walk are reached in the same walk.
template <typename Node, typename Step>
void WalkAndRemove(Node& head, Step&& step) {
  Node* before = &head;
  while (Node* node = before->next) {
    if (step(*node)) {
      before->next = node->next;
      delete node;
    } else {
      before = node;
    }
  }
}

// How many nodes follow the head.
template <typename Node>
int CountAfter(const Node& head) {
  int n = 0;
  for (const Node* node = head.next; node; node = node->next) ++n;
  return n;
}

// Deletes every node after the head and leaves the head empty.
template <typename Node>
void FreeAfter(Node& head) {
  Node* node = head.next;
  while (node) {
    Node* next = node->next;
    delete node;
    node = next;
  }
  head.next = nullptr;
}
