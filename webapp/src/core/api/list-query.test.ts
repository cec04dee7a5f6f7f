import { describe, expect, it } from "vitest";
import { listQueryString } from "./list-query";

describe("list query", () => {
  it.each([
    ["defaults", {}, "page=1&limit=30"],
    ["order without sort is dropped", { order: "DESC" as const }, "page=1&limit=30"],
    [
      "sort with order",
      { page: 2, limit: 20, sort: "createdAt", order: "DESC" as const },
      "page=2&limit=20&sort=createdAt&order=DESC",
    ],
    [
      "filters, list values joined by commas and encoded",
      {
        filters: [
          { field: "statusId", operator: "IN" as const, value: [1, 2] },
          { field: "customer", operator: "CONTAINS" as const, value: "Dupont & fils" },
        ],
      },
      "page=1&limit=30&statusId=IN=1,2&customer=CONTAINS=Dupont%20%26%20fils",
    ],
  ])("%s", (_, query, expected) => {
    expect(listQueryString(query)).toBe(expected);
  });
});
