/** The grouped list on screen: counts, first reads, opening groups and failed reads. */
import { createRawSnippet, flushSync, mount, unmount } from "svelte";
import { get, writable } from "svelte/store";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { ListEnvelope, ListQuery } from "../../core/api/list-query";
import { createFilterStore } from "../filters";
import type { ListGroup } from "../group-section";
import { createGroupedList } from "../grouped-list";
import type { SortConfig } from "../types";
import GroupedList from "./GroupedList.svelte";

const GROUPS: ListGroup[] = [
  {
    key: "TODO",
    label: "To do",
    color: "#f59e0b",
    filter: { field: "statusGroup", operator: "IS", value: ["TODO"] },
  },
  { key: "DONE", label: "Done", filter: { field: "statusGroup", operator: "IS", value: ["DONE"] } },
];

interface Pending {
  query: ListQuery;
  answer: (rows: string[] | Error) => void;
}

/** A list read that waits until the test answers it. */
function heldList() {
  const pending: Pending[] = [];
  const fetchPage = (query: ListQuery) =>
    new Promise<ListEnvelope<string>>((resolve, reject) => {
      pending.push({
        query,
        answer: (rows) =>
          rows instanceof Error
            ? reject(rows)
            : resolve({ items: rows, total: 2, page: 1, totalPages: 1 }),
      });
    });
  /** Answers every waiting read of `group` (counts or rows). */
  const answer = async (group: string, rows: string[] | Error, limit?: number) => {
    for (const request of pending.splice(0)) {
      const value = JSON.stringify(request.query.filters?.at(-1)?.value);
      if (
        value === JSON.stringify([group]) &&
        (limit === undefined || request.query.limit === limit)
      )
        request.answer(rows);
      else pending.push(request);
    }
    await new Promise((done) => setTimeout(done, 0));
    flushSync();
  };
  return { pending, fetchPage, answer };
}

let target: HTMLElement;
let view: ReturnType<typeof mount> | undefined;
afterEach(() => {
  if (view) unmount(view);
  target.remove();
});

function show() {
  const list = heldList();
  const collapsedGroups = writable<ReadonlySet<string>>(new Set());
  const grouped = createGroupedList({
    groups: GROUPS,
    groupField: "statusGroup",
    filterStore: createFilterStore(),
    sortConfig: writable<SortConfig | null>(null),
    collapsedGroups,
    initialOpenGroupKey: writable(null),
    fetchPage: list.fetchPage,
    pageSize: 30,
    setCollapsedGroups: (keys) => collapsedGroups.set(keys),
  });
  const row = createRawSnippet((item: () => string) => ({
    render: () => `<div class="row">${item()}</div>`,
  }));
  target = document.body.appendChild(document.createElement("div"));
  view = mount(GroupedList<string>, { target, props: { list: grouped, row } });
  flushSync();
  const section = (label: string) =>
    [...target.querySelectorAll<HTMLElement>('[data-testid="list-group"]')].find((element) =>
      element.querySelector("button")?.textContent?.includes(label),
    )!;
  const rows = (label: string) =>
    [...section(label).querySelectorAll(".row")].map((element) => element.textContent);
  const count = (label: string) =>
    section(label).querySelector('[data-testid="group-count"]')?.textContent?.trim();
  return { ...list, grouped, collapsedGroups, section, rows, count };
}

describe("grouped list on screen", () => {
  it("counts each group, reads the open one's rows, and opens another on demand", async () => {
    const screen = show();
    expect(screen.count("To do")).toBe("...");
    expect(screen.count("Done")).toBe("...");
    expect(screen.section("To do").querySelector("[style]")).not.toBeNull();
    expect(screen.section("To do").textContent).toContain("Chargement...");

    await screen.answer("TODO", ["a"], 1);
    await screen.answer("DONE", ["z"], 1);
    expect([screen.count("To do"), screen.count("Done")]).toEqual(["2", "2"]);

    await screen.answer("TODO", ["Brakes", "Tyres"], 30);
    expect(screen.rows("To do")).toEqual(["Brakes", "Tyres"]);
    expect(screen.pending).toHaveLength(0);

    screen.section("Done").querySelector("button")!.click();
    flushSync();
    expect(screen.section("Done").textContent).toContain("Chargement...");
    await screen.answer("DONE", ["Oil"], 30);
    expect(screen.rows("Done")).toEqual(["Oil"]);
    expect(screen.rows("To do")).toEqual(["Brakes", "Tyres"]);
    expect(get(screen.collapsedGroups).size).toBe(0);

    screen.section("To do").querySelector("button")!.click();
    flushSync();
    expect([...get(screen.collapsedGroups)]).toEqual(["TODO"]);
    expect(screen.section("To do").getAttribute("data-state")).toBe("closed");
    expect(screen.section("Done").getAttribute("data-state")).toBe("open");
    screen.grouped.destroy();
  });

  it("a failed read shows an empty group", async () => {
    const screen = show();
    await screen.answer("TODO", new Error("offline"), 30);
    expect(screen.section("To do").textContent).not.toContain("Chargement...");
    expect(screen.rows("To do")).toEqual([]);
    screen.grouped.destroy();
  });
});
