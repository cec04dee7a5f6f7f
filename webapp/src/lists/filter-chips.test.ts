/**
 * Filter chips with the real user directory and customer-name cache, reading
 * from a stand-in of the Remote service (the transport is replaced).
 */
import { get } from "svelte/store";
import { beforeEach, describe, expect, it } from "vitest";
import { deferred, errorBody, json } from "../core/api/testing/fake-service";
import { createCustomerNameCache, UNKNOWN_CUSTOMER } from "./customer-names";
import { createFilterChips, LOADING_TEXT } from "./filter-chips";
import { createFilterStore } from "./filters";
import type { ListFilter } from "./types";
import { createUserDirectory, USER_NOT_FOUND } from "./user-directory";
import { useStandInClient } from "../core/api/testing/stand-in-client";

const service = useStandInClient({ language: "en" });

beforeEach(() => {
  window.history.replaceState(null, "", "/#/timelogs");
});

const USERS = {
  items: [
    { uuid: "u-1", fullname: "Marc Roy", username: "marc" },
    { uuid: "u-2", fullname: "", username: "julie" },
    { uuid: "u-3", fullname: null, username: "", email: "sam@example.com" },
  ],
  total: 3,
  page: 1,
  totalPages: 1,
};

const flush = () => new Promise((done) => setTimeout(done, 0));

function chipsFor(
  filters: ListFilter[],
  extra: Partial<Parameters<typeof createFilterChips>[0]> = {},
) {
  const filterStore = createFilterStore(filters);
  const chips = createFilterChips({
    filterStore,
    users: createUserDirectory(),
    customerNames: createCustomerNameCache(),
    ...extra,
  });
  return { filterStore, chips };
}

describe("filter chips", () => {
  it.each<[string, ListFilter, string]>([
    [
      "status list",
      { field: "status", operator: "IS", value: ["Open", "Waiting"] },
      "Status equals Open, Waiting",
    ],
    [
      "status group, translated values",
      { field: "statusGroup", operator: "IS", value: ["TODO", "DONE"] },
      "Status group equals To do, Done",
    ],
    [
      "period of two days",
      { field: "startTime", operator: "BETWEEN", value: ["2025-01-01", "2025-01-31"] },
      "Period between 2025-01-01 et 2025-01-31",
    ],
    [
      "single value as text",
      { field: "archived", operator: "IS", value: true },
      "Archived equals true",
    ],
    [
      "work order without number in the address",
      { field: "workorderUuid", operator: "IS", value: "0b6f3f1e-4d4a-4c39" },
      "Work order equals #0b6f3f1e",
    ],
  ])("%s", (_, filter, text) => {
    const { chips } = chipsFor([filter]);
    expect(get(chips).map((chip) => chip.text)).toEqual([text]);
  });

  it("shows the work-order number when the address bar has one", () => {
    window.history.replaceState(null, "", "/#/timelogs?worksheetId=1042");
    const { chips } = chipsFor([
      { field: "workorderUuid", operator: "IS", value: "0b6f3f1e-4d4a" },
    ]);
    expect(get(chips)[0]?.value).toBe("#1042");
  });

  it("names users from the directory, read once", async () => {
    service.respond = () => json(USERS);
    const users = createUserDirectory();
    const { chips } = chipsFor(
      [
        { field: "userUuid", operator: "IS", value: ["u-1", "u-2"] },
        { field: "technician", operator: "IS", value: ["u-3", "u-9"] },
      ],
      { users },
    );
    const seen: string[][] = [];
    const stop = chips.subscribe((list) => seen.push(list.map((chip) => chip.text)));
    await flush();
    stop();

    expect(seen.at(-1)).toEqual([
      "Technician equals Marc Roy, julie",
      `Technician equals sam@example.com, ${USER_NOT_FOUND}`,
    ]);
    expect(service.paths()).toEqual(["GET /users"]);
  });

  it("names customers by company, then full name; loading and failures in between", async () => {
    const pending = deferred<Response>();
    service.respond = (request) => {
      if (request.path === "/customers/c-1") return pending.promise;
      if (request.path === "/customers/c-1/addresses")
        return json([{ name: "  " }, { name: "Garage Roy" }]);
      if (request.path === "/customers/c-2") return json({ fullname: "Léa Tremblay" });
      if (request.path === "/customers/c-2/addresses") return json([]);
      return errorBody(404, "NOT_FOUND", "ERR_CUSTOMER_NOT_FOUND");
    };
    const { chips } = chipsFor([
      { field: "customer", operator: "IS", value: ["c-1", "c-2", "c-3"] },
    ]);
    const seen: string[] = [];
    const stop = chips.subscribe((list) => seen.push(list[0]?.value ?? ""));
    await flush();
    expect(seen.at(-1)).toBe(`${LOADING_TEXT}, Léa Tremblay, ${UNKNOWN_CUSTOMER}`);

    pending.resolve(json({ fullname: "Pierre Roy" }));
    await flush();
    stop();
    expect(seen.at(-1)).toBe(`Garage Roy, Léa Tremblay, ${UNKNOWN_CUSTOMER}`);
    expect(service.requests.filter(({ path }) => path === "/customers/c-1")).toHaveLength(1);
  });

  it("names categories from the page's list", () => {
    const { chips } = chipsFor([{ field: "category", operator: "IS", value: ["7", "8"] }], {
      categoryNames: { subscribe: (run) => (run({ "7": "Brakes" }), () => {}) },
    });
    expect(get(chips)[0]?.value).toBe("Brakes, 8");
  });

  it("hides the page's hidden fields and the archived filter, counts and removes", () => {
    const { filterStore, chips } = chipsFor(
      [
        { field: "status", operator: "IS", value: ["Open"] },
        { field: "archived", operator: "IS", value: true },
        { field: "mechUuid", operator: "IS", value: "m-1" },
      ],
      { hiddenFields: ["mechUuid"], hideArchived: true },
    );
    expect(get(chips).map((chip) => chip.filter.field)).toEqual(["status"]);
    expect(get(chips.count)).toBe(1);

    chips.remove(get(chips)[0]!);
    expect(get(filterStore).map(({ field }) => field)).toEqual(["archived", "mechUuid"]);
  });
});
