// The entity lists: nodes allocated one by one behind a head record, in creation order.
#pragma once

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
