import { get, writable } from "svelte/store";
import { describe, expect, it } from "vitest";
import type { ListEnvelope, ListQuery } from "../core/api/list-query";
import { createFilterStore } from "./filters";
import type { ListGroup } from "./group-section";
import { createGroupedList, openGroupKeys, shownGroups } from "./grouped-list";
import type { ListFilter, SortConfig } from "./types";

const byStatusGroup = (key: string, label: string): ListGroup => ({
  key,
  label,
  filter: { field: "statusGroup", operator: "IS", value: [key] },
});

const GROUPS = [
  byStatusGroup("TODO", "To do"),
  byStatusGroup("IN_PROGRESS", "In Progress"),
  byStatusGroup("DONE", "Done"),
];

const flush = () => new Promise((done) => setTimeout(done, 0));

/** A list service stand-in that records every query and answers 7 rows per group. */
function fakeList() {
  const queries: ListQuery[] = [];
  let fail = false;
  const fetchPage = async (query: ListQuery): Promise<ListEnvelope<string>> => {
    queries.push(query);
    if (fail) throw new Error("offline");
    const group = String((query.filters ?? []).find(({ field }) => field === "statusGroup")?.value);
    const limit = query.limit ?? 30;
    return {
      items: Array.from({ length: Math.min(limit, 7) }, (_, index) => `${group}-${index}`),
      total: 7,
      page: query.page ?? 1,
      totalPages: Math.ceil(7 / limit),
    };
  };
  return { queries, fetchPage, failNext: () => (fail = true) };
}

function grouped(
  filters: ListFilter[] = [],
  collapsed: string[] = [],
  openFirst: string | null = null,
) {
  const list = fakeList();
  const filterStore = createFilterStore(filters);
  const sortConfig = writable<SortConfig | null>(null);
  const groupedList = createGroupedList({
    groups: GROUPS,
    groupField: "statusGroup",
    filterStore,
    sortConfig,
    collapsedGroups: writable(new Set(collapsed)),
    initialOpenGroupKey: writable(openFirst),
    fetchPage: list.fetchPage,
    pageSize: 5,
  });
  return { ...list, filterStore, sortConfig, groupedList };
}

describe("which groups", () => {
  it.each<[string, ListFilter[], string[]]>([
    ["no filter on the field", [], ["TODO", "IN_PROGRESS", "DONE"]],
    [
      "a status-group filter DONE",
      [{ field: "statusGroup", operator: "IS", value: ["DONE"] }],
      ["DONE"],
    ],
    [
      "an empty list",
      [{ field: "statusGroup", operator: "IS", value: [] }],
      ["TODO", "IN_PROGRESS", "DONE"],
    ],
    [
      "a filter on another field",
      [{ field: "status", operator: "IS", value: ["DONE"] }],
      ["TODO", "IN_PROGRESS", "DONE"],
    ],
  ])("are shown with %s", (_, filters, keys) => {
    expect(shownGroups(GROUPS, filters, "statusGroup").map(({ key }) => key)).toEqual(keys);
  });

  it("matches a group by the value of its own filter too", () => {
    const groups = [
      {
        key: "s-1",
        label: "Open",
        filter: { field: "status", operator: "IS" as const, value: [11] },
      },
    ];
    expect(
      shownGroups(groups, [{ field: "status", operator: "IS", value: ["11"] }], "status"),
    ).toHaveLength(1);
  });

  it.each<[string, string[], string | null, string[]]>([
    ["only the first, without collapsed groups", [], null, ["TODO"]],
    ["the one the address bar named", [], "DONE", ["DONE"]],
    ["the first when the named one is not shown", [], "GONE", ["TODO"]],
    ["all but the collapsed ones", ["TODO"], "DONE", ["IN_PROGRESS", "DONE"]],
  ])("are open: %s", (_, collapsed, openFirst, open) => {
    expect([...openGroupKeys(GROUPS, new Set(collapsed), openFirst)]).toEqual(open);
  });
});

describe("grouped list", () => {
  it("counts every shown group with one row, and reads rows only for the open one", async () => {
    const { queries, groupedList } = grouped([
      { field: "technician", operator: "IS", value: ["u-1"] },
    ]);
    await flush();

    const counts = queries.filter(({ limit }) => limit === 1);
    expect(counts).toHaveLength(3);
    expect(counts[0]).toEqual({
      filters: [
        { field: "technician", operator: "IS", value: ["u-1"] },
        { field: "statusGroup", operator: "IS", value: ["TODO"] },
      ],
      page: 1,
      limit: 1,
    });
    const rowReads = queries.filter(({ limit }) => limit === 5);
    expect(rowReads.map(({ filters }) => filters?.at(-1)?.value)).toEqual([["TODO"]]);
    expect(get(groupedList.section("TODO")!.state)).toMatchObject({
      count: 7,
      rows: ["TODO-0", "TODO-1", "TODO-2", "TODO-3", "TODO-4"],
    });
    expect(get(groupedList.section("DONE")!.state)).toMatchObject({
      count: 7,
      loaded: false,
      rows: [],
    });
    groupedList.destroy();
  });

  it("the group's own filter replaces the list's filter on the same field", async () => {
    const { queries, groupedList } = grouped([
      { field: "statusGroup", operator: "IS", value: ["DONE", "TODO"] },
    ]);
    await flush();
    expect(queries.every(({ filters }) => filters?.length === 1)).toBe(true);
    expect(get(groupedList.groups).map(({ key }) => key)).toEqual(["TODO", "DONE"]);
    groupedList.destroy();
  });

  it("on a filter change the open group reloads page 1, closed ones forget their rows and recount", async () => {
    const { queries, filterStore, groupedList } = grouped([], ["IN_PROGRESS"]);
    await flush();
    const done = groupedList.section("DONE")!;
    await done.goToPage(2);
    await groupedList.section("IN_PROGRESS")!.open();
    groupedList.section("IN_PROGRESS")!.close();
    queries.length = 0;

    filterStore.set([{ field: "technician", operator: "IS", value: ["u-2"] }]);
    await flush();

    expect(
      queries.map(({ filters, page, limit }) => [filters?.at(-1)?.value, page, limit]),
    ).toEqual([
      [["TODO"], 1, 5],
      [["IN_PROGRESS"], 1, 1],
      [["DONE"], 1, 5],
    ]);
    expect(get(groupedList.section("IN_PROGRESS")!.state)).toMatchObject({
      loaded: false,
      rows: [],
    });
    expect(get(done.state).page).toBe(1);
    groupedList.destroy();
  });

  it("on a sort change only open and loaded groups reload their current page", async () => {
    const { queries, sortConfig, groupedList } = grouped();
    await flush();
    await groupedList.section("TODO")!.goToPage(2);
    queries.length = 0;

    sortConfig.set({ field: "dueAt", order: "desc" });
    await flush();

    expect(queries).toEqual([
      {
        filters: [{ field: "statusGroup", operator: "IS", value: ["TODO"] }],
        page: 2,
        limit: 5,
        sort: "dueAt",
        order: "desc",
      },
    ]);
    groupedList.destroy();
  });

  it("a failed row read shows an empty group", async () => {
    const { failNext, groupedList } = grouped([], ["TODO"]);
    await flush();
    failNext();
    const section = groupedList.section("TODO")!;
    await section.open();
    expect(get(section.state)).toMatchObject({ loaded: true, loading: false, rows: [] });
    groupedList.destroy();
  });

  it("a hidden group is not counted until it is shown", async () => {
    const { queries, filterStore, groupedList } = grouped([
      { field: "statusGroup", operator: "IS", value: ["DONE"] },
    ]);
    await flush();
    expect(new Set(queries.map(({ filters }) => JSON.stringify(filters?.at(-1)?.value)))).toEqual(
      new Set(['["DONE"]']),
    );
    filterStore.set([]);
    await flush();
    expect(get(groupedList.section("TODO")!.state).count).toBe(7);
    groupedList.destroy();
  });

  it("a toggled group opens or closes alone, and the closed ones are kept as collapsed", async () => {
    const list = fakeList();
    const collapsedGroups = writable<ReadonlySet<string>>(new Set());
    const groupedList = createGroupedList({
      groups: GROUPS,
      groupField: "statusGroup",
      filterStore: createFilterStore(),
      sortConfig: writable<SortConfig | null>(null),
      collapsedGroups,
      initialOpenGroupKey: writable(null),
      fetchPage: list.fetchPage,
      setCollapsedGroups: (keys) => collapsedGroups.set(keys),
    });
    const open = () => [...get(groupedList.openKeys)].sort();
    expect(open()).toEqual(["TODO"]);

    groupedList.toggle("DONE");
    expect(open()).toEqual(["DONE", "TODO"]);
    expect([...get(collapsedGroups)]).toEqual(["IN_PROGRESS"]);
    await flush();
    expect(get(groupedList.section("DONE")!.state).loaded).toBe(true);

    // Every group open leaves no collapsed group, and still every group open.
    groupedList.toggle("IN_PROGRESS");
    expect(open()).toEqual(["DONE", "IN_PROGRESS", "TODO"]);
    expect(get(collapsedGroups).size).toBe(0);

    groupedList.toggle("TODO");
    expect(open()).toEqual(["DONE", "IN_PROGRESS"]);
    expect([...get(collapsedGroups)]).toEqual(["TODO"]);

    // A change made elsewhere (a reset of the display options) applies the rule again.
    collapsedGroups.set(new Set());
    expect(open()).toEqual(["TODO"]);
    groupedList.destroy();
  });
});
