import Sortable from "sortablejs";
import { afterEach, describe, expect, it, vi } from "vitest";
import { restoreOrder, sortable } from "./sortable";

function list(keys: string[]): HTMLUListElement {
  const ul = document.createElement("ul");
  for (const key of keys) {
    const li = document.createElement("li");
    li.textContent = key;
    ul.append(li);
  }
  document.body.append(ul);
  return ul;
}

const order = (ul: Element) => [...ul.children].map((child) => child.textContent);

/** Moves an element as the library does while dragging. */
function drag(ul: HTMLUListElement, from: number, to: number): Element {
  const item = ul.children[from]!;
  item.remove();
  const next = ul.children[to];
  if (next) next.before(item);
  else ul.append(item);
  return item;
}

afterEach(() => document.body.replaceChildren());

describe("sortable", () => {
  it.each([
    [0, 2],
    [3, 0],
    [1, 3],
    [2, 1],
  ])("a move from %i to %i is reported and the elements stay in place", (from, to) => {
    const ul = list(["a", "b", "c", "d"]);
    const onreorder = vi.fn();
    const action = sortable(ul, { onreorder });
    const item = drag(ul, from, to);

    Sortable.get(ul)!.options.onEnd!({
      oldIndex: from,
      newIndex: to,
      item,
    } as Sortable.SortableEvent);

    expect(onreorder).toHaveBeenCalledWith(from, to);
    expect(order(ul)).toEqual(["a", "b", "c", "d"]);
    action.destroy?.();
  });

  it("a drop in the same place reports nothing", () => {
    const ul = list(["a", "b"]);
    const onreorder = vi.fn();
    sortable(ul, { onreorder });
    Sortable.get(ul)!.options.onEnd!({
      oldIndex: 1,
      newIndex: 1,
      item: ul.children[1]!,
    } as Sortable.SortableEvent);
    expect(onreorder).not.toHaveBeenCalled();
  });

  it("takes new options: the disabled switch and the latest callback", () => {
    const ul = list(["a", "b", "c"]);
    const first = vi.fn();
    const latest = vi.fn();
    const action = sortable(ul, { onreorder: first });
    action.update?.({ onreorder: latest, disabled: true });
    expect(Sortable.get(ul)!.option("disabled")).toBe(true);

    const item = drag(ul, 2, 0);
    Sortable.get(ul)!.options.onEnd!({ oldIndex: 2, newIndex: 0, item } as Sortable.SortableEvent);
    expect(first).not.toHaveBeenCalled();
    expect(latest).toHaveBeenCalledWith(2, 0);
    action.destroy?.();
    expect(Sortable.get(ul)).toBeFalsy();
  });

  it("restores an element to the end of a list", () => {
    const ul = list(["a", "b", "c"]);
    const item = drag(ul, 2, 0);
    restoreOrder(ul, item, 2);
    expect(order(ul)).toEqual(["a", "b", "c"]);
  });
});
