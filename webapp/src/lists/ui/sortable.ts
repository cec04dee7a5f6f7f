/**
 * `use:sortable` — drag-and-drop reordering of a container's children, by
 * mouse, pen or touch (sortablejs).
 *
 * Options:
 * - `onreorder(oldIndex, newIndex)`: called once per completed move that
 *   changed the order; the page moves its own data (the DOM is left as it was,
 *   so that Svelte's keyed `{#each}` stays the one owner of the elements).
 * - `handle?`: CSS selector of the part of a child that starts a drag (a grip).
 * - `disabled?`: no dragging while true.
 *
 * Example: `<ul use:sortable={{ onreorder: (from, to) => move(from, to), handle: "[data-grip]" }}>`.
 */
import Sortable from "sortablejs";
import type { ActionReturn } from "svelte/action";

export interface SortableOptions {
  onreorder: (oldIndex: number, newIndex: number) => void;
  handle?: string;
  disabled?: boolean;
}

/** Puts `item` back at `oldIndex` among the container's elements, undoing the library's own move. */
export function restoreOrder(container: Element, item: Element, oldIndex: number): void {
  const others = [...container.children].filter((child) => child !== item);
  const next = others[oldIndex];
  if (next) next.before(item);
  else if (others.length > 0) others[others.length - 1]?.after(item);
  else container.prepend(item);
}

export function sortable(
  node: HTMLElement,
  options: SortableOptions,
): ActionReturn<SortableOptions> {
  let current = options;
  const instance = Sortable.create(node, {
    animation: 150,
    handle: current.handle,
    disabled: current.disabled ?? false,
    // A short press on touch screens starts a drag; a swipe still scrolls.
    delay: 150,
    delayOnTouchOnly: true,
    onEnd(event) {
      const { oldIndex, newIndex, item } = event;
      if (oldIndex === undefined || newIndex === undefined || oldIndex === newIndex) return;
      restoreOrder(node, item, oldIndex);
      current.onreorder(oldIndex, newIndex);
    },
  });
  return {
    update(next) {
      current = next;
      instance.option("disabled", next.disabled ?? false);
      instance.option("handle", next.handle);
    },
    destroy() {
      instance.destroy();
    },
  };
}
